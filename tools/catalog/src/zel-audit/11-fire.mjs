export default {
  code: 'FIRE',
  nameVi: 'PCCC',
  nameEn: 'Fire safety',
  groups: [
    {
      label: 'Hồ sơ và tổ chức PCCC',
      items: [
        ['Hồ sơ quản lý, theo dõi hoạt động PCCC được lập và cập nhật', 'The fire safety management file is compiled and kept up to date'],
        ['Phương án chữa cháy của cơ sở được phê duyệt và cập nhật khi có thay đổi', 'The site firefighting plan is approved and updated when conditions change'],
        ['Đội PCCC cơ sở được thành lập; đội viên được huấn luyện và có chứng nhận', 'The site fire brigade is established and its members are trained and certified'],
        ['Thực tập phương án chữa cháy được tổ chức định kỳ và có biên bản', 'Firefighting plan drills are held regularly and recorded'],
        ['Giấy chứng nhận bảo hiểm cháy, nổ bắt buộc còn hiệu lực', 'The compulsory fire and explosion insurance certificate is valid'],
      ],
    },
    {
      label: 'Phương tiện chữa cháy',
      items: [
        ['Bình chữa cháy được bố trí đủ số lượng, đúng chủng loại, dễ thấy, dễ lấy', 'Fire extinguishers are sufficient in number, of the right type, visible and easy to reach'],
        ['Bình chữa cháy được kiểm tra hằng tháng, có phiếu theo dõi và áp suất trong vùng cho phép', 'Extinguishers are checked monthly, with a tag, and their pressure is in the permitted range'],
        ['Họng nước chữa cháy vách tường có đủ lăng, vòi và không bị che chắn', 'Wall hydrants have their nozzles and hoses and are not obstructed'],
        ['Máy bơm chữa cháy được chạy thử định kỳ và có nhật ký', 'Fire pumps are test-run regularly and a log is kept'],
        ['Bể nước chữa cháy luôn có đủ lượng nước dự trữ theo thiết kế', 'The fire water tank always holds the design reserve'],
        ['Hệ thống chữa cháy tự động (sprinkler) được kiểm tra và đầu phun không bị che chắn', 'The sprinkler system is inspected and sprinkler heads are not obstructed'],
      ],
    },
    {
      label: 'Hệ thống báo cháy',
      items: [
        ['Hệ thống báo cháy tự động hoạt động, tủ trung tâm không báo lỗi', 'The automatic fire alarm system works and the control panel shows no faults'],
        ['Đầu báo, nút ấn và chuông báo cháy được thử định kỳ và có biên bản', 'Detectors, call points and sounders are tested regularly, with records'],
      ],
    },
    {
      label: 'Thoát nạn',
      items: [
        ['Lối thoát nạn, cửa thoát nạn thông thoáng và không bị khóa trong giờ làm việc', 'Escape routes and exit doors are clear and never locked during working hours'],
        ['Đèn chiếu sáng sự cố và đèn chỉ dẫn thoát nạn hoạt động tốt', 'Emergency lighting and exit signs work'],
        ['Sơ đồ thoát nạn được niêm yết tại lối vào, hành lang và khu vực làm việc', 'Evacuation diagrams are posted at entrances, corridors and work areas'],
      ],
    },
    {
      label: 'Kiểm soát nguồn cháy',
      items: [
        ['Nội quy PCCC, biển cấm lửa, cấm hút thuốc được đặt tại khu vực cần thiết', 'Fire safety rules and no-flame and no-smoking signs are posted where needed'],
        ['Công việc phát sinh lửa, nhiệt (hàn, cắt) có giấy phép và biện pháp phòng cháy', 'Hot work (welding, cutting) requires a permit and fire precautions'],
        ['Hàng hóa, vật liệu dễ cháy được sắp xếp gọn và giữ khoảng cách an toàn với nguồn nhiệt, đèn, tủ điện', 'Combustible goods are stored tidily and kept at a safe distance from heat sources, lamps and electrical panels'],
        ['Khu vực hút thuốc được quy định riêng và bảo đảm an toàn', 'Smoking is allowed only in a designated, safe area'],
      ],
    },
  ],
};
