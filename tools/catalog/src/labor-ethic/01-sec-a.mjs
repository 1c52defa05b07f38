export default {
  code: 'SEC-A',
  nameVi: 'Tài liệu tổng hợp',
  nameEn: 'General documents',
  groups: [
    {
      label: 'Giấy phép và hồ sơ pháp lý doanh nghiệp',
      items: [
        ['Giấy chứng nhận đăng ký doanh nghiệp (và giấy chứng nhận đăng ký đầu tư nếu có) còn hiệu lực, đúng ngành nghề và địa chỉ hoạt động', 'Valid enterprise registration certificate (and investment registration certificate, if any) matching the business lines and address'],
        ['Điều lệ công ty và sơ đồ tổ chức hiện hành', 'Company charter and current organisation chart'],
        ['Hợp đồng thuê đất, thuê nhà xưởng hoặc giấy chứng nhận quyền sử dụng đất', 'Land or factory lease, or land use right certificate'],
        ['Giấy phép xây dựng và biên bản nghiệm thu đưa công trình vào sử dụng', 'Construction permit and acceptance records for putting the buildings into use'],
        ['Giấy phép môi trường hoặc đăng ký môi trường', 'Environmental permit or environmental registration'],
      ],
    },
    {
      label: 'Giấy phép chuyên ngành và báo cáo định kỳ',
      items: [
        ['Văn bản nghiệm thu về phòng cháy, chữa cháy và phương án chữa cháy được phê duyệt', 'Fire safety acceptance documents and the approved firefighting plan'],
        ['Giấy chứng nhận cơ sở đủ điều kiện an toàn thực phẩm của bếp ăn (nếu tự tổ chức nấu ăn)', 'Food safety certificate of the canteen, if meals are cooked on site'],
        ['Danh mục và giấy chứng nhận kiểm định thiết bị có yêu cầu nghiêm ngặt về ATVSLĐ', 'Register and inspection certificates of equipment with strict OSH requirements'],
        ['Các báo cáo định kỳ gửi cơ quan nhà nước về lao động, ATVSLĐ và môi trường được lưu đầy đủ', 'Periodic reports to the authorities on labour, OSH and environment are on file'],
      ],
    },
  ],
};
