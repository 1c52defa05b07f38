export default {
  code: 'HEALTH',
  nameVi: 'Sức khỏe / y tế',
  nameEn: 'Health',
  groups: [
    {
      label: 'Khám sức khỏe',
      items: [
        ['Người lao động được khám sức khỏe trước khi tuyển dụng', 'Workers have a pre-employment health examination'],
        ['Người lao động được khám sức khỏe định kỳ ít nhất mỗi năm một lần', 'Workers have a periodic health check at least once a year'],
        ['Người làm nghề, công việc nặng nhọc, độc hại, nguy hiểm được khám sức khỏe 6 tháng một lần', 'Workers in heavy, hazardous or dangerous jobs have a health check every six months'],
        ['Người tiếp xúc với yếu tố có hại được khám phát hiện bệnh nghề nghiệp', 'Workers exposed to harmful factors are screened for occupational diseases'],
        ['Kết quả khám được thông báo cho người lao động và công việc được bố trí phù hợp với sức khỏe', 'Results are given to the workers and jobs are assigned according to fitness'],
        ['Hồ sơ sức khỏe cá nhân và hồ sơ quản lý sức khỏe chung được lưu đầy đủ', 'Individual health records and the overall health management file are complete'],
      ],
    },
    {
      label: 'Y tế cơ sở và sơ cứu',
      items: [
        ['Có bộ phận hoặc nhân viên y tế phù hợp với số lượng người lao động, hoặc hợp đồng với cơ sở y tế', 'There is an in-house medical unit or staff matching the workforce size, or a contract with a health care provider'],
        ['Phòng y tế có đủ thuốc, dụng cụ cần thiết và sổ khám bệnh hằng ngày', 'The medical room has the necessary medicines and equipment and a daily consultation log'],
        ['Túi, tủ sơ cứu được bố trí tại các khu vực, có danh mục và được kiểm tra định kỳ', 'First-aid kits and cabinets are placed in each area, with a content list, and checked regularly'],
        ['Mỗi ca, mỗi bộ phận có người sơ cứu đã được huấn luyện', 'Every shift and department has trained first-aiders'],
      ],
    },
    {
      label: 'Bệnh nghề nghiệp và vệ sinh lao động',
      items: [
        ['Người mắc bệnh nghề nghiệp được điều trị, giám định và hưởng chế độ theo quy định', 'Workers with occupational diseases are treated, assessed and receive their benefits'],
        ['Hồ sơ vệ sinh lao động của cơ sở được lập và cập nhật', 'The workplace hygiene file is compiled and kept up to date'],
        ['Bồi dưỡng bằng hiện vật được cấp cho người làm việc trong điều kiện độc hại, nguy hiểm', 'In-kind allowances are provided to workers in hazardous or dangerous conditions'],
      ],
    },
    {
      label: 'Nhóm lao động cần bảo vệ đặc biệt',
      items: [
        ['Lao động nữ mang thai, nuôi con nhỏ không làm công việc ảnh hưởng xấu tới chức năng sinh sản và nuôi con', 'Pregnant workers and mothers of young children are kept out of work harmful to reproduction and child care'],
        ['Lao động chưa thành niên (nếu có) được khám sức khỏe 6 tháng một lần và không làm công việc bị cấm', 'Young workers, if any, have a health check every six months and do no prohibited work'],
        ['Người lao động cao tuổi, người khuyết tật được khám sức khỏe 6 tháng một lần và bố trí công việc phù hợp', 'Older and disabled workers have a health check every six months and suitable jobs'],
      ],
    },
  ],
};
