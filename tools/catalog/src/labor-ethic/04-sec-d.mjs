export default {
  code: 'SEC-D',
  nameVi: 'Hệ thống quản lý',
  nameEn: 'Management system',
  groups: [
    {
      label: 'Chính sách và tổ chức',
      items: [
        ['Chính sách trách nhiệm xã hội (lao động, đạo đức kinh doanh, ATVSLĐ, môi trường) được lãnh đạo cao nhất ký ban hành', 'A social responsibility policy (labour, business ethics, OSH, environment) is signed by top management'],
        ['Đại diện lãnh đạo và Ban trách nhiệm xã hội được bổ nhiệm, có phân công nhiệm vụ', 'A management representative and a social compliance committee are appointed with defined duties'],
        ['Danh mục yêu cầu pháp luật lao động áp dụng được cập nhật và đánh giá tuân thủ định kỳ', 'The register of applicable labour law is kept current and compliance is evaluated periodically'],
        ['Bộ quy tắc ứng xử và chính sách phòng, chống hối lộ, tham nhũng được ban hành', 'A code of conduct and an anti-bribery and anti-corruption policy are issued'],
        ['Chính sách không sử dụng lao động trẻ em, lao động cưỡng bức và quy trình khắc phục khi phát hiện', 'Policies against child labour and forced labour, with a remediation procedure'],
        ['Chính sách không phân biệt đối xử, chống quấy rối và ngược đãi tại nơi làm việc', 'A policy against discrimination, harassment and abuse at work'],
      ],
    },
    {
      label: 'Kiểm soát, đánh giá và cải tiến',
      items: [
        ['Đánh giá rủi ro về trách nhiệm xã hội được thực hiện và cập nhật', 'A social compliance risk assessment is carried out and updated'],
        ['Mục tiêu và kế hoạch cải tiến về lao động, ATVSLĐ được đặt ra và theo dõi', 'Labour and OSH improvement targets and plans are set and tracked'],
        ['Đánh giá nội bộ về trách nhiệm xã hội được thực hiện định kỳ', 'Internal social compliance audits are held periodically'],
        ['Hành động khắc phục sau đánh giá nội bộ và đánh giá của khách hàng được theo dõi đến khi hoàn thành', 'Corrective actions from internal and customer audits are tracked to completion'],
        ['Xem xét của lãnh đạo về hệ thống quản lý trách nhiệm xã hội được thực hiện và có biên bản', 'Management reviews the social compliance system and minutes are kept'],
        ['Tài liệu được kiểm soát phiên bản; hồ sơ được lưu đủ thời hạn quy định', 'Documents are version-controlled and records are kept for the required time'],
        ['Dữ liệu chấm công điện tử được bảo vệ, không bị chỉnh sửa thủ công', 'Electronic time-keeping data is protected against manual alteration'],
        ['Chỉ số giờ làm, tiền lương, tai nạn lao động và tỷ lệ nghỉ việc được theo dõi hằng tháng', 'Hours, wages, accidents and staff turnover are tracked every month'],
      ],
    },
    {
      label: 'Đào tạo và truyền thông',
      items: [
        ['Người quản lý, tổ trưởng được đào tạo về chính sách lao động và cách ứng xử tôn trọng với người lao động', 'Managers and team leaders are trained in labour policy and respectful treatment of workers'],
        ['Người lao động được đào tạo về quyền lợi, nội quy và kênh khiếu nại', 'Workers are trained on their rights, the work rules and the grievance channels'],
        ['Chính sách và thông tin liên hệ khiếu nại được niêm yết bằng tiếng Việt và ngôn ngữ của lao động nước ngoài (nếu có)', 'Policies and grievance contacts are posted in Vietnamese and in foreign workers\' languages, if any'],
        ['Hồ sơ đào tạo về trách nhiệm xã hội được lưu', 'Social compliance training records are kept'],
        ['Bộ quy tắc ứng xử, cam kết của khách hàng được tiếp nhận và phổ biến đến các bộ phận liên quan', 'Customers\' codes of conduct and commitments are received and passed on to the departments concerned'],
        ['Báo cáo đánh giá của bên thứ ba gần nhất và kế hoạch khắc phục được lưu', 'The latest third-party audit report and its corrective action plan are on file'],
      ],
    },
  ],
};
